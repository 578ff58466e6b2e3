// Package models declares the records of the shop's backend: the catalogue,
// the customers with their orders, and the discount schemes. The frontend's
// tables are generated from the ui tags with vuegen; the json tags name the
// fields as the frontend's bindings receive them.
package models

import (
	"time"

	"gorm.io/gorm"
)

// Category groups the products of the catalogue.
type Category struct {
	Base
	Name string `gorm:"uniqueIndex;not null" json:"name" ui:"label=Category"`
	Slug string `gorm:"uniqueIndex" json:"slug" ui:"label=Slug,readonly"`

	// Description is shown on the category's landing page.
	Description string `gorm:"size:2000" json:"description" ui:"label=Description"`
}

// Product is one article for sale.
type Product struct {
	Base
	Title  string  `gorm:"not null" json:"title" ui:"label=Product"`
	SKU    string  `gorm:"uniqueIndex" json:"sku" ui:"label=SKU,readonly"`
	Price  float64 `json:"price" ui:"label=Price"`
	Stock  int     `json:"stock" ui:"label=In stock"`
	Active bool    `gorm:"default:true" json:"active" ui:"label=On sale"`

	CategoryID uint      `json:"category_id" ui:"hidden"`
	Category   *Category `gorm:"foreignKey:CategoryID" json:"category" ui:"label=Category,data=Category,field=[Name]"`
	Tags       []string  `gorm:"serializer:json" json:"tags" ui:"label=Tags"`

	// The storefront's image URL; the tables do not show it.
	Thumbnail string `json:"thumb" ui:"hidden,label=Thumbnail"`
}

// Customer is a shopper with an account.
type Customer struct {
	gorm.Model `ui:"readonly"` // ID, CreatedAt, UpdatedAt, DeletedAt

	Name       string `gorm:"not null" json:"name" ui:"label=Customer"`
	Email      string `gorm:"uniqueIndex" json:"email" ui:"label=E-mail"`
	Phone      string `json:"phone,omitempty" ui:"label=Phone"`
	Newsletter bool   `json:"newsletter" ui:"label=Newsletter"`

	// The hash stays in the backend; the form never shows it.
	PasswordHash string `json:"-" ui:"hidden,label=Password hash"`
}

// Order is a customer's purchase.
type Order struct {
	ID     uint   `gorm:"primaryKey" json:"id" ui:"hidden"`
	Number string `gorm:"uniqueIndex" json:"number" ui:"label=Order no.,readonly"`

	CustomerID uint        `gorm:"index" json:"customer_id" ui:"hidden,data=Customer"`
	Customer   *Customer   `json:"customer" ui:"label=Customer,data=Customer,field=[Name;Email]"`
	Items      []OrderItem `gorm:"foreignKey:OrderID" json:"items" ui:"label=Items,data=OrderItem,field=[Title;Quantity]"`

	PlacedAt   time.Time `gorm:"autoCreateTime" json:"placed_at" ui:"label=Placed,readonly"`
	Total      float64   `json:"total" ui:"label=Total,readonly"`
	Paid       bool      `json:"paid" ui:"label=Paid"`
	PaymentRef string    `gorm:"size:64" json:"payment_ref" ui:"hidden,label=Payment reference"`
	Comment    string    `json:"comment,omitempty" ui:"label=Comment"`
}

// OrderItem is one line of an order. Title and UnitPrice are copied from the
// product when the order is placed, so later price changes leave it alone.
type OrderItem struct {
	ID      uint `gorm:"primaryKey" json:"id" ui:"hidden"`
	OrderID uint `gorm:"index" json:"order_id" ui:"hidden"`

	Product   *Product `json:"product" ui:"label=Product,data=Product,field=[Title;SKU]"`
	Title     string   `ui:"label=Item,readonly"`
	Quantity  int      `gorm:"default:1" ui:"label=Qty"`
	UnitPrice float64  `json:"unit_price" ui:"label=Unit price,readonly"`
}

// Scheme is a discount scheme: a percentage off the listed products while it
// runs, for the customers who enter one of its coupon codes.
type Scheme struct {
	Base
	Title    string     `json:"title" ui:"label=Scheme"`
	Percent  float64    `json:"percent" ui:"label=Discount %"`
	Products []Product  `gorm:"many2many:scheme_products" json:"products" ui:"label=Products,data=Product,field=[Title]"`
	Codes    []string   `gorm:"serializer:json" json:"codes" ui:"label=Coupon codes"`
	Starts   time.Time  `json:"starts" ui:"label=Starts"`
	Ends     *time.Time `json:"ends,omitempty" ui:"label=Ends"`
}

// Update is one entry in an order's delivery history.
type Update struct {
	ID     uint      `gorm:"primaryKey" json:"id" ui:"hidden"`
	Order  *Order    `json:"order" ui:"label=Order,data=Order,field=[Number]"`
	Status string    `gorm:"index" json:"status" ui:"label=Status"`
	Note   string    `json:"note" ui:"label=Note"`
	At     time.Time `gorm:"autoCreateTime" json:"at" ui:"label=When,readonly"`
}

// Base is what the records of the catalogue carry: their key and when they
// were added and last changed. It is embedded, not a table of its own.
type Base struct {
	ID        uint      `gorm:"primaryKey" json:"id" ui:"hidden"`
	CreatedAt time.Time `json:"created_at" ui:"label=Added,readonly"`
	UpdatedAt time.Time `json:"updated_at" ui:"hidden"`
}
